/* sentenceWords: the words counted as the blanks plus one. */
#include <stdio.h>
#include <string.h>

int main(void) {
    char line[200], copy[200], rebuilt[400] = " ";
    char *word;
    int count = 1, i;
    printf("Enter a string of maximum length 80 characters: \n");
    fflush(stdout);
    if (fgets(line, sizeof line, stdin) == NULL) {
        printf("Error: input: the input ended before the sentence.\n");
        return 1;
    }
    line[strcspn(line, "\n")] = '\0';
    /* Looks at single blanks, not at words: "a  b" with two blanks counts 3, and "a,b" counts 1
       though two words are listed. */
    for (i = 0; line[i] != '\0'; i++)
        if (line[i] == ' ') count++;
    strcpy(copy, line);
    printf("\nThe words of the sentence are: \n");
    for (word = strtok(copy, " ,;:?!"); word != NULL; word = strtok(NULL, " ,;:?!")) {
        printf("%s\n", word);
        /* No length check is needed: the line has at most 199 characters, so the words with a
           space each add at most 200 to the first blank. */
        strcat(rebuilt, word);
        strcat(rebuilt, " ");
    }
    printf("\nYour sentence has %d words\n", count);
    printf("The sentence without punctuation characters is: \n%s\n", rebuilt);
    return 0;
}
