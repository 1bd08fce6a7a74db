# Extra link dependencies of test folders (none yet).
