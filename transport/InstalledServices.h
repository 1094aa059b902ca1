#pragma once
// Fills the services the separator model asks of the transmission engine
// (separator/TransportServices.h): the setting fragment's run and its beam at a block, the energy
// behind the target of the working record and the secondary-reaction records of the line
// tracer. Installs the fission models' sources into the target step and their partner search
// into the kinematics record. The shell calls it at start-up.

void InstallTransportServices();
