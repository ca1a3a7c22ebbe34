# with sounds
# Position strings: the board as the engine's position string (both hands, the side to move), 局面を
# 貼り付け refusing with the reason what is no position or none the rules allow, and setting up one
# that is: paused on its side to move, for a click, a start command or the hint.
dump position
menu START
click 7 6
click 7 5
paste position ""
paste position "lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[] x"
paste position "lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL/9[] w"
paste position "lnsgkgsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[G] w"
paste position "lnsg1gsnl/9/ppppppppp/9/9/PPPPPPPPP/9/LNSGKGSNL[] w"
paste position "lnsgkgsnl/9/ppppppppp/9/P8/PPPPPPPP1/9/LNSGKGSNL[] w"
paste position "lnsgkgsnP/9/pppppppp1/9/9/PPPPPPPP1/9/LNSGKGSNL[] w"
# The game on the board is as it was.
dump
# A top pawn taken, in the bottom side's hand; the top side to move, with the engine's own fields.
paste position "  lnsgkgsnl/9/pppp1pppp/9/9/PPPPPPPPP/9/LNSGKGSNL[P] b - - 0 1  "
dump
dump position
dump movelist
# Against the computer it is the computer's turn: it moves at once.
menu SENTE
dump position
dump log
# 局面をコピー puts on the clipboard what dump position prints: pasted again, it is the same.
menu COPY_POSITION
menu PASTE_POSITION
dump position
# Between two people a click restarts the turn, and the side to move plays on.
click 5 6
click 5 5
dump position
