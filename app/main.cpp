#include "ui/main/programa.h"

int main(int argc, char** argv)
{
    return tervano::ui::runTervano(argc, argv);
}
