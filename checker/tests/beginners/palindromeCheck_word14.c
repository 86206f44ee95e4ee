/* palindromeCheck: the word read into char word[14] with "%13s", one byte short of 15. */
#include <stdio.h>
#include <string.h>

int isPalindrome(const char *w) {
    int n = strlen(w), i;
    for (i = 0; i < n / 2; i++)
        if (w[i] != w[n - 1 - i]) return 0;
    return 1;
}

int main(void) {
    char word[14];
    printf("Enter a word with no more than 10 character: ");
    if (scanf("%13s", word) != 1) {
        printf("Error: input: the input ended before the word.\n");
        return 1;
    }
    if (isPalindrome(word))
        printf("The word %s is a palindrome", word);
    else
        printf("The word %s is not a palindrome", word);
    return 0;
}
