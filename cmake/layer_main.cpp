// Links one library whole on its own: a call into a layer above it leaves a symbol undefined.
int main() { return 0; }
