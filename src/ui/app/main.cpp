// Entry point of the catalogue client.
#include "ui/app/client_startup.h"

int main(int argc, char** argv) { return zunar::app::RunClient(argc, argv); }
