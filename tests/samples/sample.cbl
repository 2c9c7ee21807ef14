      * Sample: a fixed-format COBOL program.
       IDENTIFICATION DIVISION.
       PROGRAM-ID. SAMPLE.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       01 WS-COUNT      PIC 9(4) VALUE 0.
       01 WS-TEXT       PIC X(30) VALUE "IT'S *> NOT A COMMENT".
       01 WS-ENDING     PIC 9(2) VALUE 12. *> keyword prefix: WS-ENDING
       PROCEDURE DIVISION.
           PERFORM VARYING WS-COUNT FROM 1 BY 1 UNTIL WS-COUNT > 3
               DISPLAY WS-TEXT WS-COUNT
           END-PERFORM
           STOP RUN.
