// Placeholder until the server's sources arrive.
