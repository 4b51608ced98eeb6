// uint32_t QuillonCheckedCall(const void* fn, const uint32_t* args, int32_t count,
//                             int32_t misalign, int32_t calleePops, int32_t* stackDelta)
//
// A C-convention function. It pushes args[count - 1] .. args[0] so that the stack pointer at
// the call is 16-byte aligned minus misalign, calls fn, stores the stack pointer after the call
// minus the one the convention requires in *stackDelta, and returns fn's EAX. The frame pointer
// and EBX (callee-saved) carry the thunk across the call, so a callee that removes the wrong
// number of bytes is measured, not fatal.

// C symbols carry the target's prefix (an underscore on Win32, none on ELF).
#define QUILLON_CONCAT_(a, b) a##b
#define QUILLON_CONCAT(a, b) QUILLON_CONCAT_(a, b)
#define SYMBOL(name) QUILLON_CONCAT(__USER_LABEL_PREFIX__, name)

    .text
    .globl SYMBOL(QuillonCheckedCall)
#if defined(__ELF__)
    .type SYMBOL(QuillonCheckedCall), @function
#endif
SYMBOL(QuillonCheckedCall):
    pushl   %ebp
    movl    %esp, %ebp
    pushl   %ebx
    pushl   %esi
    pushl   %edi

    movl    16(%ebp), %ecx          // count
    leal    (,%ecx,4), %edx         // bytes of arguments

    // The stack pointer at the call: below the saved registers with some room, 16-byte aligned,
    // then lowered by misalign.
    movl    %esp, %eax
    subl    %edx, %eax
    subl    $64, %eax
    andl    $-16, %eax
    subl    20(%ebp), %eax

    // The stack pointer the convention leaves after the call: where it was before the pushes
    // when the callee removes the arguments, where it was at the call when the caller does.
    movl    %eax, %ebx
    cmpl    $0, 24(%ebp)
    je      1f
    addl    %edx, %ebx
1:
    leal    (%eax,%edx), %esp       // the stack pointer before the pushes
    movl    12(%ebp), %esi          // args
    testl   %ecx, %ecx
    jz      3f
2:
    pushl   -4(%esi,%ecx,4)         // right to left: args[count - 1] first
    decl    %ecx
    jnz     2b
3:
    call    *8(%ebp)

    movl    %esp, %ecx
    subl    %ebx, %ecx
    movl    28(%ebp), %edx
    movl    %ecx, (%edx)            // *stackDelta; EAX still holds fn's result

    leal    -12(%ebp), %esp         // drops whatever the callee left (the cdecl arguments too)
    popl    %edi
    popl    %esi
    popl    %ebx
    popl    %ebp
    ret

#if defined(__ELF__)
    .section .note.GNU-stack, "", @progbits
#endif
