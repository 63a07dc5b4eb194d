# What "Über Spiegelung" says in both editions: the version and where the source is.
set(SPIEGEL_VERSION 2.0)
set(SPIEGEL_SOURCE_URL "" CACHE STRING
    "The address of the program's source, shown under \"Über Spiegelung\"")
set(SPIEGEL_PAGE_ADDRESS "index.html" CACHE STRING
    "The published web page's address, which the desktop's \"Link kopieren\" links to")
if(SPIEGEL_SOURCE_URL)
  set(SPIEGEL_SOURCE_TEXT "${SPIEGEL_SOURCE_URL}")
else()
  # The licence's promise, until a build names the address.
  set(SPIEGEL_SOURCE_TEXT "erhältlich bei dem, der das Programm weitergegeben hat (GNU GPL, Abschnitt 6)")
endif()
