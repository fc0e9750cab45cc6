import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Design
import Korvella.Components
import Korvella.Router
import Korvella.Activity
import Korvella.ActivityTest

Item {
    id: root
    width: 1200
    height: 800

    RouterView { id: view; anchors.fill: parent; z: 5; host: ActivityTest.routerHost }

    KorvellaTestCase {
        name: "ActivityCreate"
        when: windowShown

        function init() {
            ActivityTest.clearActivities()
            ActivityTest.reset()
        }
        function cleanup() {
            while (ActivityTest.depth() > 1) ActivityTest.back()
            ActivityTest.useMobileBrowser(false)
            root.width = 1200
        }
        function openForm() {
            ActivityTest.push("/create-event?channel-id=e1")
            return formPage()
        }
        function formPage() {
            let page = null
            tryVerify(() => { page = findChild(view, "activityCreatePage"); return page !== null && page.form.ready && page.filled }, 10000)
            return page
        }
        function type(page, name, text) {
            const field = findChild(page, name)
            field.editor.forceActiveFocus()
            field.editor.text = text
        }
        function answerDialog(ok) {
            let dialog = null
            tryVerify(() => {
                const top = findChild(view, "page_" + ActivityTest.topPageKey())
                dialog = top ? findChild(top, "generalDialog") : null
                return dialog !== null && findChild(dialog, "dialogOkButton") !== null
            }, 10000)
            findChild(dialog, ok ? "dialogOkButton" : "dialogCancelButton").pressHandler()
        }
        // Saves the light shot under `name` and the dark one beside it.
        function save(item, name) {
            for (const dark of [false, true]) {
                ThemeSwitcher.mode = dark ? ThemeSwitcher.Dark : ThemeSwitcher.Light
                tryVerify(() => !ThemeSwitcher.switching, 10000)
                waitForRendering(item)
                let saved = false
                verify(item.grabToImage(r => { saved = r.saveToFile(ActivityTest.path(dark ? name.replace("_light", "_dark") : name)) }))
                tryVerify(() => saved, 10000)
            }
            ThemeSwitcher.mode = ThemeSwitcher.Light
            tryVerify(() => !ThemeSwitcher.switching, 10000)
        }

        function test_aNewOfflineEventIsPublished() {
            const page = openForm()
            const form = page.form
            compare(findChild(page, "activityCreateTitle").text, "Create Event")
            compare(form.locationKind, "offline")
            compare(form.locationHint, "Please enter the event address")
            const span = (form.endTime.getTime() - form.startTime.getTime()) / 3600000
            compare(span, 48, "the end lies 48 hours after the start")
            const publish = findChild(page, "activityPublish")
            type(page, "activityCreateDescription", "Bring snacks")
            verify(!publish.enabled, "no title, no publishing")
            type(page, "activityCreateName", "   ")
            verify(!publish.enabled, "a blank title does not count")
            save(page, "activity_create_empty_light.png")
            type(page, "activityCreateName", "Board game night")
            type(page, "activityCreateLocation", "Hall 2")
            tryVerify(() => publish.enabled, 10000)
            save(page, "activity_create_filled_light.png")
            publish.pressHandler()
            tryVerify(() => ActivityTest.toasts().indexOf("success Event published successfully") >= 0, 10000,
                      ActivityTest.toasts().join("; "))
            tryVerify(() => ActivityTest.depth() === 1, 10000, "the form closes")
            const body = ActivityTest.lastBody("/channels/e1/activities")
            compare(body.title, "Board game night")
            compare(body.target, "Hall 2")
            compare(body.type, 1)
        }

        // In a mobile browser the form is a page of its own: time cards open the date-time sheet, the channel
        // comes from a sheet.
        function test_aPhoneGetsTheFormAsAPage() {
            root.width = 390
            ActivityTest.useMobileBrowser(true)
            ActivityTest.push("/create-event?channel-id=e1")
            let page = null
            tryVerify(() => {
                const box = findChild(view, "activityCreateChannelBox")
                page = box ? findChild(view, "activityCreatePage") : null
                return page !== null && findChild(page, "activityCreateChannelBox") !== null && page.form.ready && page.filled
            }, 10000, "the phone layout")
            const form = page.form
            compare(findChild(page, "activityCreateTitle").text, "Create Event")
            type(page, "activityCreateName", "Board game night")
            type(page, "activityCreateLocation", "Hall 2")
            compare(findChild(findChild(page, "activityCreateStart"), "timeValue").text, form.startText)

            // Saving the sheet moves the start; past the end, the end follows 48 hours later.
            page.pickTime(true)
            let sheet = null
            tryVerify(() => { sheet = findChild(view, "activityTimeSheet"); return sheet !== null }, 10000)
            compare(sheet.title, "Set start time")
            const start = new Date(2027, 2, 3, 18, 30)
            sheet.onSave(start)
            tryVerify(() => findChild(view, "activityTimeSheet") === null, 10000)
            compare(form.startTime.getTime(), start.getTime())
            compare((form.endTime.getTime() - start.getTime()) / 3600000, 48)
            compare(findChild(findChild(page, "activityCreateEnd"), "timeValue").text, form.endText)

            form.locationKind = "channel"
            compare(findChild(page, "activityChannelName").text, "Please select messages first")
            form.pickChannel()
            // A bottom sheet: one tap picks, so it has no confirm action.
            let row = null, choice = null
            tryVerify(() => {
                choice = findChild(view, "searchChoiceSheet")
                row = choice ? findChild(choice, "choiceRow_2") : null
                return row !== null && row.width > 0
            }, 10000, "the channel sheet")
            verify(findChild(view, "searchChoiceDialog") === null, "no desktop dialog")
            compare(findChild(row, "choiceRowTitle").text, "Lounge")
            compare(findChild(choice, "sheetTitle").text, "Please select a channel")
            compare(findChild(choice, "sheetSubtitle").text, "Only public channels can be selected")
            verify(findChild(choice, "choiceConfirm") === null)
            let lastY = -1
            tryVerify(() => { const y = choice.mapToItem(null, 0, 0).y; const still = y === lastY; lastY = y; return still },
                      10000, "the sheet came to rest")
            tryVerify(() => page.mapToItem(null, 0, 0).x === 0, 10000, "the form stays in place under the sheet")
            save(root, "activity_create_phone_channels_light.png")
            mouseClick(row)
            tryCompare(form, "channelTarget", "c2", 10000)
            compare(findChild(page, "activityChannelName").text, "Lounge")
            tryVerify(() => ActivityTest.depth() === 2, 10000, "the sheet closed")
            form.locationKind = "offline"
            compare(findChild(page, "activityCreateLocation").text, "Hall 2")
            save(page, "activity_create_phone_light.png")
            findChild(page, "activityPublish").pressHandler()
            tryVerify(() => ActivityTest.toasts().indexOf("success Event published successfully") >= 0, 10000,
                      ActivityTest.toasts().join("; "))
            tryVerify(() => ActivityTest.depth() === 1, 10000, "the page closes")
            compare(ActivityTest.lastBody("/channels/e1/activities").target, "Hall 2")
        }

        // On the phone a tap beside the field hides the keyboard, one on the field keeps it; a system back closes
        // an untouched page at once and asks first once something was typed.
        function test_aPhonesBackAsksFirstAndATapBesideHidesTheKeyboard() {
            root.width = 390
            ActivityTest.useMobileBrowser(true)
            const openPhone = function() {
                ActivityTest.push("/create-event?channel-id=e1")
                let page = null
                tryVerify(() => {
                    page = findChild(view, "activityCreatePage")
                    return page !== null && findChild(page, "activityCreateChannelBox") !== null && page.form.ready && page.filled
                }, 10000, "the phone layout")
                let last = -1
                tryVerify(() => { const x = page.mapToItem(null, 0, 0).x; const still = x === last; last = x; return still && x === 0 },
                          10000, "the page slid in")
                return page
            }
            let page = openPhone()
            const title = findChild(page, "activityCreateName")
            mouseClick(title)
            tryVerify(() => title.editor.activeFocus, 10000)
            mouseClick(title, title.width - 8, title.height / 2)
            verify(title.editor.activeFocus, "a tap on the field keeps the keyboard")
            mouseClick(page, page.width / 2, findChild(page, "activityCreateTitle").y + 20)
            tryVerify(() => !title.editor.activeFocus, 10000, "a tap on the bar hides the keyboard")
            mouseClick(title)
            tryVerify(() => title.editor.activeFocus, 10000)
            mouseClick(findChild(page, "activityLocationLabel"))
            tryVerify(() => !title.editor.activeFocus, 10000, "a tap in the scrolled form beside a field hides it too")

            keyClick(Qt.Key_Back)
            tryVerify(() => ActivityTest.depth() === 1, 10000, "nothing typed: back closes at once")
            page = openPhone()
            const field = findChild(page, "activityCreateName")
            mouseClick(field)
            tryVerify(() => field.editor.activeFocus, 10000)
            keyClick(Qt.Key_L)
            tryCompare(page.form, "title", "l", 10000)
            keyClick(Qt.Key_Back)
            tryVerify(() => ActivityTest.depth() === 3, 10000, "typed: back asks first")
            verify(findChild(view, "activityCreatePage") !== null, "the page stays while it asks")
            answerDialog(false)
            tryVerify(() => ActivityTest.depth() === 1, 10000)
        }

        // An ongoing event's start card on the phone only says why; its end card still opens the sheet.
        function test_aPhonesOngoingEditKeepsItsStart() {
            root.width = 390
            ActivityTest.useMobileBrowser(true)
            const id = ActivityTest.seed("Raid practice", -30, 1, 0, "c1")
            ActivityTest.editActivity(id)
            let page = null
            tryVerify(() => {
                page = findChild(view, "activityCreatePage")
                return page !== null && findChild(page, "activityCreateChannelBox") !== null && page.form.ready
            }, 10000)
            verify(page.form.startLocked)
            page.pickTime(true)
            tryVerify(() => ActivityTest.toasts().indexOf("Ongoing events cannot modify the start time") >= 0, 10000)
            compare(findChild(view, "activityTimeSheet"), null, "no sheet for a locked start")
            page.pickTime(false)
            tryVerify(() => findChild(view, "activityTimeSheet") !== null, 10000)
            compare(findChild(view, "activityTimeSheet").title, "Set end time")
        }

        // The start row offers dates from today, the end row from the start's day; neither beyond 1,825 days.
        function test_thePickersOfferDatesFromTodayForFiveYears() {
            const page = openForm()
            const form = page.form
            const startField = findChild(findChild(page, "activityCreateStart"), "dateField")
            const endField = findChild(findChild(page, "activityCreateEnd"), "dateField")
            const now = new Date(1800000000 * 1000)
            const last = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 1825)
            compare(startField.firstDate.toDateString(), now.toDateString())
            compare(startField.lastDate.toDateString(), last.toDateString())
            compare(endField.firstDate.toDateString(), form.startTime.toDateString())
            compare(endField.lastDate.toDateString(), last.toDateString())
            form.setStartDate(new Date(now.getFullYear(), now.getMonth() + 2, 3))
            compare(endField.firstDate.toDateString(), new Date(now.getFullYear(), now.getMonth() + 2, 3).toDateString(),
                    "the end row starts at the start's new day")
            compare(startField.firstDate.toDateString(), now.toDateString(), "the start row still starts today")
        }

        // A channel chosen, then "Offline": the address typed is published, not the channel's id.
        function test_switchingTheKindPublishesWhatTheNewKindShows() {
            const page = openForm()
            const form = page.form
            type(page, "activityCreateName", "Raid practice")
            type(page, "activityCreateLocation", "Hall 9")
            form.locationKind = "channel"
            compare(form.channelTargetName, "Please select messages first")
            verify(form.channels.some(c => c.channelId === "c1"), "the text channel is offered")
            compare(form.channels.map(c => c.name), ["Stage", "Yard", "Lounge"],
                    "in the channel list's order; no event channel, none that everyone is kept from")
            form.publish()
            tryVerify(() => ActivityTest.toasts().indexOf("Please select a channel") >= 0, 10000)
            // The channel field filters by trimmed lower-case text; Enter takes a single match only.
            const filter = findChild(page, "activityChannelFilter")
            filter.editor.forceActiveFocus()
            filter.editor.text = " ST"
            compare(form.channelsMatching(filter.text).map(c => c.name), ["Stage"])
            keyClick(Qt.Key_Return)
            compare(form.channelTarget, "c1")
            compare(filter.text, "", "chosen: the field shows all channels again")
            compare(form.channelsMatching(filter.text).length, form.channels.length)
            save(page, "activity_create_channels_light.png")
            filter.editor.text = "zz"
            keyClick(Qt.Key_Return)
            compare(filter.text, "zz", "no single match: nothing is chosen and the text stays")
            compare(form.channelTargetName, "Stage")
            form.locationKind = "offline"
            compare(findChild(page, "activityCreateLocation").text, "Hall 9")
            form.publish()
            tryVerify(() => ActivityTest.depth() === 1, 10000, ActivityTest.toasts().join("; "))
            compare(ActivityTest.lastBody("/channels/e1/activities").target, "Hall 9")
        }

        function test_refusals() {
            const page = openForm()
            const form = page.form
            type(page, "activityCreateName", "Stream")
            form.locationKind = "link"
            compare(form.locationHint, "Please enter the event link")
            type(page, "activityCreateLocation", "example.org/live")
            form.publish()
            tryVerify(() => ActivityTest.toasts().indexOf("Please enter a valid link") >= 0, 10000)
            type(page, "activityCreateLocation", "https://example.org/live")
            ActivityTest.fail("EventApi.activityCreat", "Too many events today")
            form.publish()
            tryVerify(() => ActivityTest.toasts().indexOf("Too many events today") >= 0, 10000)
            tryVerify(() => !form.busy, 10000)
            compare(ActivityTest.depth(), 2, "a refusal keeps the form")
        }

        function test_aRetainedTitleComesBackAndNotRetainingDropsIt() {
            let page = openForm()
            findChild(page, "activityCreateClose").tapHandler()
            tryVerify(() => ActivityTest.depth() === 1, 10000, "nothing changed: it closes at once")
            page = openForm()
            type(page, "activityCreateName", "Lore reading")
            findChild(page, "activityCreateClose").tapHandler()
            tryVerify(() => ActivityTest.depth() === 3, 10000)
            wait(300)  // the prompt's opening
            save(root, "activity_create_close_prompt_light.png")
            answerDialog(true)
            tryVerify(() => ActivityTest.depth() === 1, 10000)
            page = openForm()
            compare(page.form.title, "Lore reading")
            compare(findChild(page, "activityCreateName").text, "Lore reading", "the field shows the draft")
            type(page, "activityCreateName", "Lore reading night")
            findChild(page, "activityCreateClose").tapHandler()
            answerDialog(false)
            tryVerify(() => ActivityTest.depth() === 1, 10000)
            page = openForm()
            compare(page.form.title, "", "not retained: the draft is gone")
            // "retain" with nothing that counts as input keeps no draft either.
            type(page, "activityCreateName", " ")
            findChild(page, "activityCreateClose").tapHandler()
            answerDialog(true)
            tryVerify(() => ActivityTest.depth() === 1, 10000)
            page = openForm()
            compare(page.form.title, "")
        }

        function test_anEditIsSavedAndItsDraftRestored() {
            const id = ActivityTest.seed("Spring meet-up", 90, 0, 1, "Guild hall")
            ActivityTest.editActivity(id)
            let page = formPage()
            compare(findChild(page, "activityCreateTitle").text, "Edit Event")
            compare(findChild(page, "activityCreateName").text, "Spring meet-up")
            compare(findChild(page, "activityCreateLocation").text, "Guild hall")
            type(page, "activityCreateName", "Spring meet-up, moved")
            findChild(page, "activityCreateClose").tapHandler()
            answerDialog(true)
            tryVerify(() => ActivityTest.depth() === 1, 10000)
            ActivityTest.editActivity(id)
            page = formPage()
            compare(page.form.title, "Spring meet-up, moved", "the retained edit comes back")
            page.form.publish()
            tryVerify(() => ActivityTest.toasts().indexOf("success Event updated successfully") >= 0, 10000,
                      ActivityTest.toasts().join("; "))
            tryVerify(() => ActivityTest.depth() === 1, 10000)
            compare(ActivityTest.lastBody("/activities/" + id).title, "Spring meet-up, moved")
            ActivityTest.setField(id, "title", "Renamed elsewhere")
            ActivityTest.editActivity(id)
            page = formPage()
            compare(page.form.title, "Renamed elsewhere", "publishing the edit removed its draft")
        }

        function test_anOngoingEditKeepsItsStart() {
            const id = ActivityTest.seed("Raid practice", -30, 1, 0, "c1")
            ActivityTest.editActivity(id)
            const page = formPage()
            verify(page.form.startLocked)
            const start = page.form.startTime
            const row = findChild(page, "activityCreateStart")
            verify(!findChild(row, "dateField").enabled)
            // Pressed again until taken: the dialog may still be opening under the first press.
            tryVerify(() => {
                mouseClick(findChild(row, "dateField"))
                wait(100)
                return ActivityTest.toasts().indexOf("Ongoing events cannot modify the start time") >= 0
            }, 10000)
            compare(page.form.startTime, start)
            compare(page.form.channelTargetName, "Stage", "the edit shows its channel")
        }

        function test_thePreviewShowsTheDraft() {
            const page = openForm()
            type(page, "activityCreateName", "Board game night")
            type(page, "activityCreateLocation", "Hall 2")
            findChild(page, "activityPreview").pressHandler()
            tryVerify(() => ActivityTest.depth() === 3, 10000)
            compare(ActivityTest.location(), "/activity_detail/e1/preview?is-preview=true")
            let detail = null
            tryVerify(() => { detail = findChild(view, "activityDetailView"); return detail !== null && detail.view.phase === "shown" }, 10000)
            compare(findChild(detail, "activityDetailTitle").text, "Board game night")
            compare(detail.view.ownerId, "42", "the signed-in user owns the preview")
            verify(!findChild(detail, "activityDetailSubscribers").chevron, "a preview's subscribers do not open")
            compare(ActivityTest.requests("/activities/preview").length, 0, "nothing is fetched for a new event")
            ActivityTest.back()
            tryVerify(() => ActivityTest.depth() === 2, 10000)
        }

        function test_aChannelOfAnUnknownCommunityShowsNothing() {
            ActivityTest.push("/create-event?channel-id=zz")
            let page = null
            tryVerify(() => { page = findChild(view, "activityCreatePage"); return page !== null }, 10000)
            wait(200)
            verify(!page.form.ready)
            verify(!findChild(page, "activityPublish").visible, "no form to publish")
        }

        function test_aNewEventPicksItsCoverAndAnEditKeepsIts() {
            let page = openForm()
            const chip = findChild(page, "activityCustomCover")
            verify(chip.visible)
            tryVerify(() => { mouseClick(chip); return page.form.localCover !== "" }, 10000)
            compare(page.form.localCover, "/tmp/activity-cover.png")
            compare(ActivityTest.pickedRatio().toFixed(3), (16 / 9).toFixed(3), "cropped 16:9")
            verify(!page.form.hasUnsavedChanges, "a new cover alone is no change")
            findChild(page, "activityCreateClose").tapHandler()
            tryVerify(() => ActivityTest.depth() === 1, 10000, "it closes without asking")

            const id = ActivityTest.seed("Spring meet-up", 90, 0, 1, "Guild hall")
            ActivityTest.editActivity(id)
            page = formPage()
            verify(!findChild(page, "activityCustomCover").visible, "an edit has no chip")
            mouseClick(findChild(page, "activityCreateCover"))
            wait(100)
            compare(page.form.localCover, "", "an edit's cover ignores taps")
        }
    }
}
