/*
 * Hands the command line to runTervano and returns its exit code.
 */
#include "app/programa.h"

int main(int argc, char** argv)
{
    return tervano::app::runTervano(argc, argv);
}
