/*
 * Program entry: returns whatever ApplicationMain::main returns as the exit status.
 */
#include "app/ApplicationMain.h"

int main() { return ApplicationMain::main(); }
