# The Escape key ends the program at once; nothing after it runs.
key 65
key 27
dump
