// The application's search field that reports its text `delay` ms after the last change (once on first show,
// with the empty text) and its focus changes at once.
import QtQuick
import Korvella.Components

UiSearch {
    id: field
    property int delay: 100
    property string typed: ""
    signal debounced(string text)
    onChanged: (text) => { typed = text; pause.restart() }
    onSubmitted: (text) => { typed = text; pause.restart() }
    Timer {
        id: pause
        interval: field.delay
        running: true
        onTriggered: field.debounced(field.typed)
    }
}
