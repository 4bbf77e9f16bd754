Sub mervolt()
On Error Resume Next
With ActiveDocument.Bookmarks
.Add Name:="temp", Range:=Selection.Range
End With
Selection.MoveRight Unit:=wdCharacter, Count:=1, Extend:=wdExtend
If Len(s) = 0 Then
s = "a" & "b" & CStr(1)
ElseIf s = "x" Then
Call Other(1, 2)
Else
End If
Set d = Documents.Open(FileName:="x.doc")
Line Input #1, s
End Sub
Sub Other(a, b)
End Sub
