/*
 * Runs the order entry program with the setup that orderEntryProgram builds.
 */
#include "frame.h"
#include "orderentry.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, orderEntryProgram());
}
