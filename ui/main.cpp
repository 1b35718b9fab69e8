/*
 * Hands the arguments to run_program and exits with its result.
 */
#include "ui/program.h"

int main(int argc, char** argv) { return nemoka::ui::run_program(argc, argv); }
