/* Pocket Orbit: a five-second terminal demo of the Talvo demo catalogue. A moon circles its planet
 * while the program reports its position, then the run ends with the orbits completed. */
#define _POSIX_C_SOURCE 200809L
#include <math.h>
#include <stdio.h>
#include <time.h>

enum { SIZE = 15, STEPS = 20, STEP_MS = 250 };

static void sleep_ms(long ms) {
    struct timespec pause = { ms / 1000, (ms % 1000) * 1000000L };
    nanosleep(&pause, NULL);
}

int main(void) {
    const double radius = 6.0, turn = 2.0 * 3.14159265358979 / 10.0;
    printf("POCKET ORBIT — keep the moon on course\n");
    for (int step = 0; step < STEPS; step++) {
        int moon_x = SIZE / 2 + (int)lround(radius * cos(step * turn));
        int moon_y = SIZE / 2 + (int)lround(radius * sin(step * turn) / 2.0);
        printf("\n");
        for (int y = 0; y < SIZE / 2 + 4; y++) {
            for (int x = 0; x < SIZE; x++) {
                char cell = '.';
                if (x == SIZE / 2 && y == SIZE / 2) cell = 'O';
                if (x == moon_x && y == moon_y) cell = 'o';
                putchar(cell);
                putchar(' ');
            }
            putchar('\n');
        }
        printf("step %2d/%d  moon at (%d, %d)\n", step + 1, STEPS, moon_x, moon_y);
        fflush(stdout);
        sleep_ms(STEP_MS);
    }
    printf("\nOrbits completed: %d\n", STEPS / 10);
    return 0;
}
