/* letterFrequency: the capital A counted with the small one. */
#include <stdio.h>

int main(void) {
    char word[100];
    FILE *in = fopen("input.txt", "r");
    FILE *out = fopen("output.txt", "w");
    /* By now output.txt has been opened for writing, which empties it even when input.txt is
       missing. */
    if (in == NULL) {
        if (out != NULL) fclose(out);
        printf("Error.");
        return -1;
    }
    fprintf(out, "   word       frequency of a\n");
    /* The width of 99 leaves room for the closing zero byte; a longer word is split and gets
       several rows. */
    while (fscanf(in, "%99s", word) == 1) {
        int count = 0, i;
        for (i = 0; word[i] != '\0'; i++)
            if (word[i] == 'a' || word[i] == 'A') count++;
        fprintf(out, "%10s\t\t%d\n", word, count);
    }
    fclose(in);
    fclose(out);
    return 0;
}
