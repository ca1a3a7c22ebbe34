# with sounds
# In English: the boxes of 投了, 直前の対局 and the position strings, a refused paste's reason, and
# the hint's text with the engine's score (a stand-in engine, in english_finish.files, answers).
menu ENGLISH
engine /bin/sh stand-in-engine.sh
menu TOURYOU
menu LAST_GAME
paste position "4k4/9/9/7P1/9/9/9/4K4[P] w"
draw on
menu HINT
click 1 1
draw off
draw on
menu HINT
draw off
paste position "4k4/9/9/9/9/9/9/9[] w"
menu COPY_POSITION
dump position
menu CANCEL
menu START
click 7 6
click 7 5
answer no
menu TOURYOU
menu LAST_GAME
dump
