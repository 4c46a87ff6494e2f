/*
 * Starts the order plan screen, built with true, maximised and with screenOpensDatabase set.
 */
#include "frame.h"
#include "orderplan.h"

int main(int argc, char **argv)
{
    ProgramSetup setup;
    setup.createMainScreen = [] { return new OrderPlan(true); };
    setup.maximised = true;
    setup.screenOpensDatabase = true;
    return runProgram(argc, argv, setup);
}
