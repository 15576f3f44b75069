// Entry point of the catalogue client.
int main() { return 0; }
