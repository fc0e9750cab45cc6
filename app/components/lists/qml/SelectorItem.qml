// A form drop-down over a list of options ({value, label}); equal options are equal by value.
import QtQuick
import Korvella.Design

AppDropdownMenu {
    id: selector
    property var options: []
    property var selectedOption: null
    property string name: ""
    property var onChanged: null
    height: 44
    items: options.map(o => ({ label: o.label, value: o.value }))
    initialSelection: selectedOption ? selectedOption.value : undefined
    onSelected: (value) => {
        const option = options.find(o => o.value === value)
        selectedOption = option
        if (typeof onChanged === "function") onChanged(option)
    }
}
