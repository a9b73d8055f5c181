#include <cstdio>

int main(int argc, char** argv) {
    (void)argv;
    if (argc > 1) {
        std::fputs("usage : brivane-app [fichier.deck]\n", stderr);
        return 2;
    }
    std::fputs("brivane-app : l'éditeur interactif ne fait pas partie de cette version\n", stderr);
    return 1;
}
