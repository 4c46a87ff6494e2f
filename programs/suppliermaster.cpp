/*
 * Runs the program with a maximised PartnerMaster screen set up for suppliers.
 */
#include "frame.h"
#include "partnermaster.h"

int main(int argc, char **argv)
{
    ProgramSetup setup;
    setup.createMainScreen = [] { return new PartnerMaster(PartnerSetup::suppliers()); };
    setup.maximised = true;
    return runProgram(argc, argv, setup);
}
