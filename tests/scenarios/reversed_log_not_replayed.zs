# A log belongs to the position it was started from. A reversal empties it, and nothing brings
# the emptied moves back onto the turned board: 進 has nothing to make again.
menu START
click 5 6
click 5 5
click 5 3
click 5 4
click 4 6
click 4 5
menu REVERSE
menu SENTE
menu AFTER
menu AFTER
dump
dump log
# Moves made after a reversal, or from a handicap position, are not replayed onto the start
# position after 最初.
click 5 5
click 5 4
menu CANCEL
menu START
menu AFTER
dump log
menu LBEL_UP
menu START
click 5 6
click 5 5
menu CANCEL
menu START
menu AFTER
dump log
