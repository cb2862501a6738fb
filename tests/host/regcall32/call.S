/* int regcall(void* function, uint32_t eax, uint32_t edx, uint32_t ecx)
   Calls `function` with the three values in EAX, EDX and ECX and nothing on the
   stack, the callee-saved registers loaded with markers. Returns 0 when EBX, ESI,
   EDI, EBP and ESP come back unchanged, 1 otherwise. */
    .text
    .globl regcall
    .type regcall, @function
regcall:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl 20(%esp), %eax          /* function */
    movl %eax, function_slot
    movl 24(%esp), %eax
    movl 28(%esp), %edx
    movl 32(%esp), %ecx
    movl %esp, saved_esp
    movl $0x11111111, %ebx
    movl $0x22222222, %esi
    movl $0x33333333, %edi
    movl $0x44444444, %ebp
    call *function_slot
    xorl %eax, %eax
    cmpl $0x11111111, %ebx
    jne 1f
    cmpl $0x22222222, %esi
    jne 1f
    cmpl $0x33333333, %edi
    jne 1f
    cmpl $0x44444444, %ebp
    jne 1f
    cmpl saved_esp, %esp
    jne 1f
    jmp 2f
1:  movl $1, %eax
2:  popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    ret

    .data
function_slot: .long 0
saved_esp: .long 0
    .section .note.GNU-stack,"",@progbits
