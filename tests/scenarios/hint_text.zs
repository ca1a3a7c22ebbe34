# The hint writes its move under the board in the move list's notation, with 成 or 不成 where the
# piece may choose and the engine's score from the side to move's view, until the next click. A
# stand-in engine (in hint_text.files) answers, so that nothing depends on the real engine.
engine /bin/sh stand-in-engine.sh
paste position "4k4/9/9/7P1/9/9/9/4K4[P] w"
draw on
# A pawn that may promote, promoting: the score in centipawns.
menu HINT
# The next click takes the text away with the outlines.
click 1 1
draw off
draw on
# The same pawn staying unpromoted, with a mate the side to move gives.
menu HINT
draw off
# A drop, with no score.
draw on
menu HINT
draw off
# The top side to move: the notation from its view (it is 先手 of this position), and the last of
# the engine's scores, the mate it suffers.
paste position "4k4/9/3s5/9/9/9/9/4K4[] b"
draw on
menu HINT
draw off
