# Closing the window ends the program.
close
