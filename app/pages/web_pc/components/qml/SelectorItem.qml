// A form drop-down over a list of options ({value, label}): the field `name` holds the chosen value, and
// onChanged gets the chosen option.
import QtQuick
import Korvella.WebPc.Components

Item {
    id: selector
    property var options: []
    property var selected: null
    property string name: ""
    property var onChanged: null
    readonly property alias dropDown: dropDown
    implicitHeight: dropDown.implicitHeight

    AppDropDownButton {
        id: dropDown
        width: selector.width
        name: selector.name
        items: selector.options.map(o => ({ label: o.label, value: o.value }))
        initialValue: selector.selected ? selector.selected.value : undefined
        buttonHeight: 44
        itemHeight: 44
        onChanged: (value) => {
            if (typeof selector.onChanged === "function")
                selector.onChanged(selector.options.find(o => o.value === value))
        }
    }
}
