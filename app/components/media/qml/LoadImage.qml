// A small picture from a web address or one of the program's own files; other text shows nothing.
import QtQuick
import Korvella.Components

Image {
    property string address: ""
    source: LoadImageRules.source(address)
    asynchronous: true
    fillMode: Image.PreserveAspectCrop
}
