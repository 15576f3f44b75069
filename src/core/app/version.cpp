// Placeholder translation unit; the shell's sources replace it.
