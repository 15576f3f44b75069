// zunar-server: the reference wholesaler.
int main() { return 0; }
