# Turns the Markdown manual into a page a browser opens on its own:
#   cmake -DCMARK_GFM=<cmark-gfm> -DINPUT=<manual.md> -DOUTPUT=<manual.html>
#         -DTITLE=<page title> -P ManualHtml.cmake
# cmark-gfm gives the body; its headings get the ids GitHub gives them, so the
# manual's links to its own sections (#the-municipal-forecast) work offline.
cmake_minimum_required(VERSION 3.25)
foreach(var CMARK_GFM INPUT OUTPUT TITLE)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "ManualHtml.cmake needs -D${var}=...")
    endif()
endforeach()

execute_process(COMMAND ${CMARK_GFM} --extension table ${INPUT}
    OUTPUT_VARIABLE body
    RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR body STREQUAL "")
    message(FATAL_ERROR "cmark-gfm could not convert ${INPUT} (status ${status})")
endif()

string(REGEX MATCHALL "<h[1-6]>[^<\n]*</h[1-6]>" headings "${body}")
set(used_ids)
foreach(heading IN LISTS headings)
    string(REGEX REPLACE "^<h([1-6])>([^<]*)</h[1-6]>$" "\\1" level "${heading}")
    string(REGEX REPLACE "^<h[1-6]>([^<]*)</h[1-6]>$" "\\1" text "${heading}")
    # GitHub's rule: lower case, entities and punctuation dropped, spaces to hyphens.
    string(TOLOWER "${text}" id)
    string(REGEX REPLACE "&[a-z]+;|&#[0-9]+;" "" id "${id}")
    string(REGEX REPLACE "[^a-z0-9 _-]" "" id "${id}")
    string(REPLACE " " "-" id "${id}")
    set(unique ${id})
    set(n 0)
    while(unique IN_LIST used_ids)
        math(EXPR n "${n} + 1")
        set(unique ${id}-${n})
    endwhile()
    list(APPEND used_ids ${unique})
    # Only the first heading still without an id: a second one of the same
    # words gets its own, numbered id on its own turn.
    string(FIND "${body}" "${heading}" at)
    string(LENGTH "${heading}" length)
    string(SUBSTRING "${body}" 0 ${at} before)
    math(EXPR after_at "${at} + ${length}")
    string(SUBSTRING "${body}" ${after_at} -1 after)
    set(body "${before}<h${level} id=\"${unique}\">${text}</h${level}>${after}")
endforeach()

# Links to the source tree's other Markdown files lead nowhere once installed:
# their words stay, the link goes.
string(REGEX REPLACE "<a href=\"[^\":#]*\\.md(#[^\"]*)?\">([^<]*)</a>" "\\2" body "${body}")

set(head "<!DOCTYPE html>
<html lang=\"en\">
<head>
<meta charset=\"utf-8\">
<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">
<title>${TITLE}</title>
<style>
body { font-family: sans-serif; line-height: 1.5; max-width: 60em; margin: 0 auto; padding: 1em 2em; color: #1f2328; }
code, pre { font-family: monospace; background: #f3f4f6; border-radius: 3px; }
code { padding: 0.1em 0.3em; }
pre { padding: 0.8em; overflow-x: auto; }
pre code { padding: 0; }
table { border-collapse: collapse; margin: 1em 0; }
th, td { border: 1px solid #d0d7de; padding: 0.3em 0.6em; vertical-align: top; text-align: left; }
th { background: #f6f8fa; }
img { max-width: 100%; border: 1px solid #d0d7de; }
h1, h2 { border-bottom: 1px solid #d0d7de; padding-bottom: 0.2em; }
</style>
</head>
<body>
")
file(WRITE ${OUTPUT}.tmp "${head}${body}</body>\n</html>\n")
# Renamed into place so a failed run never leaves half a page behind.
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
