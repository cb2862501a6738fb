/* The engine's C interface, for hosts written in any language. Databases open in
   the engine's "Default" session; the handle is what a host lends the module. */
#ifndef VORDA_ENGINE_C_API_H
#define VORDA_ENGINE_C_API_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct vdb_database* vdb_handle;

/* Opens the database named by server_name (a file or an alias) with the
   connection parameters in `parameters`: "NAME=value" lines such as
   "USER NAME=..." and "PASSWORD=...", separated by line breaks; may be NULL.
   Returns NULL on failure (see vdb_last_error). */
vdb_handle vdb_open(const char* server_name, const char* parameters);

/* Executes one statement. Parameters are bound by name (":NAME") as text, or as
   null where the value is NULL. Returns 0 on success, -1 on failure. */
int vdb_exec(vdb_handle handle, const char* sql, int parameter_count, const char* const* names,
             const char* const* values);

/* Closes a database opened by vdb_open. Returns 0 on success, -1 on failure. */
int vdb_close(vdb_handle handle);

/* The message of the last failure on this thread, or "". */
const char* vdb_last_error(void);

#ifdef __cplusplus
}
#endif

#endif
