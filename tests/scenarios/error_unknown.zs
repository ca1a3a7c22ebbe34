# A command, menu item or procedure the driver does not know stops the script with an error.
dump TESUU
menu NOPE
dump TESUU
