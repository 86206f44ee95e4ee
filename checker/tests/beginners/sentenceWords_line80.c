/* sentenceWords: the line read into char line[80] with fgets, which keeps 79 characters. */
#include <stdio.h>
#include <string.h>

int main(void) {
    char line[80], rebuilt[81] = " ";
    char *word;
    int count = 0;
    puts("Enter a string of maximum length 80 characters: ");
    fflush(stdout);
    if (fgets(line, sizeof line, stdin) == NULL) {
        printf("Error: input: the input ended before the sentence.\n");
        return 1;
    }
    /* Without a line feed strcspn gives the length, so the zero byte is merely written over
       itself. */
    line[strcspn(line, "\n")] = '\0';
    puts("\nThe words of the sentence are: ");
    for (word = strtok(line, " ,;:?!"); word != NULL; word = strtok(NULL, " ,;:?!")) {
        puts(word);
        /* The 1 is for the space, and < keeps a byte for the closing zero. A single word of 79
           letters gives 1 + 79 + 1 = 81 and is left out here, though still printed and counted. */
        if (strlen(rebuilt) + strlen(word) + 1 < sizeof rebuilt) {
            strcat(rebuilt, word);
            strcat(rebuilt, " ");
        }
        count++;
    }
    printf("\nYour sentence has %d words\n", count);
    puts("The sentence without punctuation characters is: ");
    puts(rebuilt);
    return 0;
}
