/* Starfall Drift: a five-second terminal demo of the Talvo demo catalogue. Stars fall through a
 * small field, the ship drifts to dodge them, and the run ends with a score. */
#define _POSIX_C_SOURCE 200809L
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

enum { WIDTH = 32, HEIGHT = 8, FRAMES = 25, FRAME_MS = 200 };

static void sleep_ms(long ms) {
    struct timespec pause = { ms / 1000, (ms % 1000) * 1000000L };
    nanosleep(&pause, NULL);
}

int main(void) {
    char field[HEIGHT][WIDTH + 1];
    int ship = WIDTH / 2, dodged = 0;
    srand((unsigned)time(NULL));
    memset(field, ' ', sizeof field);
    for (int row = 0; row < HEIGHT; row++) field[row][WIDTH] = '\0';

    printf("STARFALL DRIFT — dodge the falling stars\n");
    for (int frame = 0; frame < FRAMES; frame++) {
        for (int column = 0; column < WIDTH; column++) dodged += field[HEIGHT - 1][column] == '*';
        memmove(field[1], field[0], sizeof field[0] * (HEIGHT - 1));
        memset(field[0], ' ', WIDTH);
        field[0][rand() % WIDTH] = '*';
        int danger = field[HEIGHT - 2][ship] == '*';
        if (danger) ship = (ship + (rand() % 2 ? 3 : WIDTH - 3)) % WIDTH;

        printf("\n+%.*s+\n", WIDTH, "--------------------------------");
        for (int row = 0; row < HEIGHT - 1; row++) printf("|%s|\n", field[row]);
        char deck[WIDTH + 1];
        memset(deck, ' ', WIDTH);
        deck[WIDTH] = '\0';
        deck[ship] = 'A';
        printf("|%s| frame %2d/%d  stars dodged: %d\n", deck, frame + 1, FRAMES, dodged);
        fflush(stdout);
        sleep_ms(FRAME_MS);
    }
    printf("\nRun complete. Final score: %d\n", dodged * 10);
    return 0;
}
