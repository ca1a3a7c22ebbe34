# Making moves repaints the cells and stands they change, in order: a capture, then a drop.
board
0 0 0 0 950 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 101 0 0 0 0 0 0
0 0 -10 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 -950 0 0 0 0
draw on
call 駒移動 3 4 3 3 -11
draw off
dump
call 駒移動 11 7 5 5 -100
dump SITA_MOCHI
dump SITA_MOCHI_SU
