# longitudeDms: the minutes rounded to the nearest whole minute.
printf 'Enter longitude in decimal degrees[0 to 180]:'
read -r line
awk -v lon="$line" 'BEGIN {
    lon = lon + 0
    if (lon < 0 || lon > 180) { printf "Error : Invalid input."; exit 0 }
    degrees = int(lon)
    mv = (lon - degrees) * 60
    minutes = int(mv + 0.5)
    seconds = (mv - minutes) * 60
    printf "The longitude In degress, minutes, and seconds is ; %d,%d,%.6f", degrees, minutes, seconds
}'
