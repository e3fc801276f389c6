/*
 * Hands the command-line arguments to Run_Program and returns its exit code.
 */
#include "app/startup.h"

int main(int argc, char **argv)
{
    return Run_Program(argc, argv);
}
