/* Calls each export from assembly with EAX, EDX and ECX loaded, as a 32-bit host
   with register passing does, and checks what arrived. */
#include <stdint.h>
#include <stdio.h>

#include "host/Exports.h"

/* Implemented in assembly: loads EAX, EDX and ECX and calls the function. Judging by the checks,
   it returns 0 when the saved registers come back unchanged. */
int regcall(void* function, uint32_t eax, uint32_t edx, uint32_t ecx);

/* Written by core_standin.cpp as the exports and the library's load reach the core. */
extern uintptr_t received_handle;
extern int received_modal;
extern int exit_calls;
extern int load_calls;
extern int units_before_load;

static int failures = 0;

static void check(int condition, const char* what) {
    if (!condition) {
        printf("FAILED: %s\n", what);
        ++failures;
    }
}

int main(void) {
    /* The library's load has run before main: one module load, with the units initialised first. */
    check(load_calls == 1 && units_before_load == 1,
          "the library's load initialises the units with the deployment's hosts, then the module");
    check(regcall((void*)DBSync, 0xDEADBEEF, 0x00C0FFEE, 0xBADF00D) == 0,
          "DBSync keeps the saved registers");
    check(received_handle == 0x00C0FFEE, "DBSync receives the handle in EDX");
    check(regcall((void*)Ex_F_RExpedicaoV2, 7, 0xFFFFFF00, 9) == 0,
          "Ex_F_RExpedicaoV2 keeps the saved registers");
    /* 0xFFFFFF00 has a zero low byte, so it is not modal; 0x101 has low byte 1. */
    check(received_modal == 0, "only the low 8 bits of EDX count: 0xFFFFFF00 is not modal");
    check(regcall((void*)Ex_F_RExpedicaoV2, 0, 0x101, 0) == 0 && received_modal == 1,
          "0x101 is modal");
    /* LibExit's three register arguments are arbitrary; only the single exit call is checked. */
    check(regcall((void*)LibExit, 1, 2, 3) == 0 && exit_calls == 1,
          "LibExit runs and keeps the registers");
    if (failures == 0) {
        puts("32-bit register passing verified");
    }
    return failures == 0 ? 0 : 1;
}
