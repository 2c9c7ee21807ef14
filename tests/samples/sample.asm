; Sample: NASM-style x86-64 with a few AT&T lines.
section .data
    msg     db "Hello; not a comment", 10, 0
    len     equ $ - msg
    mask    dd 0FFh, 1010b, 0x1F

section .text
global _start
_start:
    mov     rax, 1              ; write
    mov     rdi, 1
    lea     rsi, [rel msg]
    mov     rdx, len
    syscall
    movl    $0x3c, %eax         # AT&T: exit
    xor     %edi, %edi
    int     0x80
.loop_end:
    movzx   eax, byte [rsi+4]   ; keyword prefix: movzx_like labels stay plain
    ret
