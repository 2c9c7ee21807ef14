; Sample: a small contact list with a window and a file.
; A semicolon starts a comment; "quotes" and 'apostrophes' here are text.

EnableExplicit
XIncludeFile "helpers.pbi"

#APP_NAME = "Corner Contacts"
#MAX_CONTACTS = 1000
#MASK = $FF00
#FLAGS = %1011

Enumeration Gadgets
  #ListContacts
  #ButtonAdd
  #InputName
EndEnumeration

Structure Contact
  Name.s
  Phone.s
  Age.l
  *Next.Contact
EndStructure

Global NewList Contacts.Contact()
Global Count.i = 0, Ratio.d = 0.75, Big.q = 1.5e10

; Plain strings have no escapes; ~"..." strings do.
Define Title$ = "Path: C:\temp\new"
Define Quoted.s = ~"He said \"hello\"\tand left\n"
Define Plain.s = "A \ backslash and a tab\t stay as written"
Define Letter.c = 'A'

Procedure.i AddContact(Name.s, Phone.s, Age.l = 0)
  AddElement(Contacts())
  Contacts()\Name = Name
  Contacts()\Phone = Phone
  Contacts()\Age = Age
  Count + 1
  ProcedureReturn Count
EndProcedure

Procedure.s Describe(*c.Contact)
  If *c = #Null
    ProcedureReturn "nobody"
  ElseIf *c\Age >= 18
    ProcedureReturn *c\Name + " (adult)"
  Else
    ProcedureReturn *c\Name + " (" + Str(*c\Age) + ")"
  EndIf
EndProcedure

Procedure SaveContacts(File$)
  Protected f = CreateFile(#PB_Any, File$)
  If f
    ForEach Contacts()
      WriteStringN(f, Contacts()\Name + ";" + Contacts()\Phone)
    Next
    CloseFile(f)
  EndIf
EndProcedure

; Keywords inside longer names stay plain.
Define Endless.i = 3, IfCount.i = 4, Format.s = "x"

AddContact("Ada", "555-0100", 36)
AddContact("Linus", "555-0101")

If OpenWindow(0, 100, 100, 320, 240, #APP_NAME, #PB_Window_SystemMenu | #PB_Window_ScreenCentered)
  ListViewGadget(#ListContacts, 10, 10, 300, 180)
  ButtonGadget(#ButtonAdd, 10, 200, 80, 25, "Add")
  ForEach Contacts()
    AddGadgetItem(#ListContacts, -1, Describe(@Contacts()))
  Next

  Repeat
    Select WaitWindowEvent()
      Case #PB_Event_Gadget
        If EventGadget() = #ButtonAdd
          MessageRequester(#APP_NAME, "Not yet, it's a sample!")
        EndIf
      Case #PB_Event_CloseWindow
        Break
    EndSelect
  ForEver
EndIf

CompilerIf #PB_Compiler_OS = #PB_OS_Windows
  Debug "Running on Windows"
CompilerEndIf

SaveContacts(GetTemporaryDirectory() + "contacts.txt")
End
