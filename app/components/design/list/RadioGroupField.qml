// A whole single-choice section whose chosen value is a field of the enclosing form. `items` are
// {title, subtitle, value, leading, icon} records.
import QtQuick
import Korvella.PowerForm
import Korvella.Components

Item {
    id: root
    property string name: ""
    property string title: ""
    property bool decorated: true
    property var items: []
    property int listStyle: ListStyle.grouped
    property var disabled: undefined
    property string tips: ""

    property Item section: null
    Component.onCompleted: {
        for (let p = parent; p; p = p.parent)
            if (p.kvlFormSection === true) { section = p; break }
    }
    readonly property bool resolvedDisabled: disabled !== undefined && disabled !== null ? disabled
                                           : section ? section.disabled : false

    implicitWidth: item.implicitWidth
    implicitHeight: item.implicitHeight

    PowerFormItem {
        id: item
        width: root.width
        name: root.name
        RadioGroup {
            width: item.width
            groupValue: item.value
            changeHandler: function(v) { item.didChange(v) }
            FormSection {
                title: root.title
                horizontalPadding: false
                verticalPadding: true
                decorated: root.decorated
                tips: root.tips
                listStyle: root.listStyle
                disabled: root.resolvedDisabled
                Repeater {
                    model: root.items
                    RadioListItem {
                        required property var modelData
                        title: modelData.title || ""
                        subtitle: modelData.subtitle || ""
                        leading: modelData.leading || null
                        leadingIcon: modelData.icon || 0
                        value: modelData.value
                        enabled_: !root.resolvedDisabled
                    }
                }
            }
        }
    }
}
