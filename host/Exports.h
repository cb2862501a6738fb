/* The module's exports, as the host calls them. On 32-bit x86 the arguments
   travel in EAX, EDX and ECX (register passing, nothing on the stack); elsewhere
   the platform's own convention with the same three-argument shape. */
#ifndef EXPEDICAO_EXPORTS_H
#define EXPEDICAO_EXPORTS_H

#include <stdint.h>

#if defined(__i386__)
#define EXPEDICAO_CALL __attribute__((regparm(3)))
#else
#define EXPEDICAO_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Adopts the host's database handle (an open database of the engine's default
   session) and the session parameters the host left in vorda.vorda_session. */
void EXPEDICAO_CALL DBSync(uintptr_t ignored, void* database_handle, uintptr_t ignored_too);
/* Opens the shipping conference report; modal when the low 8 bits are not 0. */
void EXPEDICAO_CALL Ex_F_RExpedicaoV2(uintptr_t ignored, uintptr_t modal, uintptr_t unused);
/* Frees what the module created at load. */
void EXPEDICAO_CALL LibExit(uintptr_t unused, uintptr_t unused_too, uintptr_t unused_three);

#ifdef __cplusplus
}
#endif

#endif
