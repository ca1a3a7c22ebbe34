# A command whose handler is not part of the program stops the script with an error.
dump TESUU
menu REPLAY
dump TESUU
