// zunar-catalog: catalogue tools.
int main() { return 0; }
