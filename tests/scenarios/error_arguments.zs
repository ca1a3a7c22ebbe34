# A malformed argument is a script error, not a silent no-op.
set BAN 5 5 -10
set BAN 0 5 -10
