# The log has no fixed end: moves 500 and 501 are kept like any other.
set TEJUN_NO 499
call 手順保存 5 6 5 5 -10 -10 0 3 0 0
call 手順保存 5 3 5 4 10 10 3 3 0 8
dump TEJUN_NO
dump TEJUN_SU
