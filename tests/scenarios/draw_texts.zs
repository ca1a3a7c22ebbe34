# Move number places, the handicap text, the last-move panels, as drawing calls.
draw on
call 描画_手数 9 15
call 描画_手数 10 15
call 描画_手数 100 15
call 描画_文字列 11 2 11 15 10
call 描画_移動結果 -1 7 5 -101 15
call 描画_移動結果 1 1 4 10 15
call 消去_移動結果 0
