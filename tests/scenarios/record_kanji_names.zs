# File and folder names in kanji: a record kept in a folder 棋譜集 is listed and opened there,
# and a game saved under a kanji name is listed and opened again. The script is also run with
# no locale at all and in a locale of another language (tests/run_scenarios_in_locale.sh).
menu KIFU_READ
dir 棋譜集
file "春の対局.棋譜"
dump log
menu AFTER
menu AFTER
dump BAN
menu KIFU_WRITE
text Text1 "写し　二"
return
menu KIFU_READ
file "写し　二.棋譜"
dump log
