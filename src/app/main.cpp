// Plonkwise entry point: everything lives in the libraries; this only hands over the command line.
#include "app/Application.h"

int main(int argc, char** argv) { return app::runApplication(argc, argv); }
