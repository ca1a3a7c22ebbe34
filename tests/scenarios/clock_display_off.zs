# With 経過時間 off the clocks are still measured: each side is charged the time it used.
menu KEIKA
menu SENTE
advance 7
tick
click 5 6
click 5 5
advance 3
click 4 6
click 4 5
dump SITA_JIKAN
dump UE_JIKAN
dump log
