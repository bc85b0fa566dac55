/* Paquet du contenu embarqué, inclus tel quel par l'assembleur (pas de tableau géant à compiler). */
    .section .rodata
    .global nakori_contenu_debut
    .global nakori_contenu_fin
    .balign 16
nakori_contenu_debut:
    .incbin "contenu.nkc"
nakori_contenu_fin:
    .byte 0
#if defined(__linux__) && defined(__ELF__)
    .section .note.GNU-stack,"",%progbits
#endif
