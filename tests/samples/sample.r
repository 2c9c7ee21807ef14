# Sample: vectors, functions and raw strings.
library(stats)

square <- function(x, na.rm = TRUE) {
  if (is.null(x)) return(NA_real_)
  x^2
}

path <- r"(C:\temp\new)"
text <- "tab\tend 'single' inside"
ints <- c(1L, 2L, 0x10L)
values <- c(1.5e-3, .5, 2i)
`odd name` <- 3
iffy <- TRUE # keyword prefix: iffy
print(sapply(ints, square), path, text, values, `odd name`, iffy)
