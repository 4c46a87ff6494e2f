/*
 * Runs the program with the setup that schedulerProgram returns.
 */
#include "frame.h"
#include "scheduler.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, schedulerProgram());
}
