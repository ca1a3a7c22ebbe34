# 終わり ends the program.
menu OWARI
