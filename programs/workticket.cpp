/*
 * Runs the program with the setup that workTicketProgram returns.
 */
#include "frame.h"
#include "workticket.h"

int main(int argc, char **argv)
{
    return runProgram(argc, argv, workTicketProgram());
}
